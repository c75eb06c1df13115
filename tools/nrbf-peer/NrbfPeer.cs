// Test peer: the runtime's own BinaryFormatter writing and reading the match payloads.
//   NrbfPeer write <values-file> <out-file>   builds the payload from the values and serializes it
//   NrbfPeer read <in-file>                   deserializes a payload and prints its values
// Values are text lines; the first line names the shape, floats are their IEEE bits in hex:
//   frame                 + "F <frameNumber> <isMoving 0|1> <horizontal> <vertical>"
//   inventory <fishLimit> + "I <itemId> <quantity> <weight>" per item   ("inventory-null" = null list)
//   equipped              + "E <type> <itemId>" per entry
//   collection            + "C <key> <fishId> <quantity> <highestWeight>" per entry
//   leaderboard           + "P <playerId> <fishCaught>" per entry
using System;
using System.Collections.Generic;
using System.Globalization;
using System.IO;
using System.Runtime.Serialization.Formatters.Binary;
using System.Text;

public enum DataFishingType : byte { Fish = 0, Rod = 1, Backpack = 2, Bait = 3 }

[Serializable]
public class LocalPlayerInputFrame {
  public uint frameNumber;
  public bool isMoving;
  public float horizontal;
  public float vertical;
  [NonSerialized] public bool isDirty;
}

[Serializable]
public class LocalPlayerFishingInventoryItem {
  public byte itemId;
  public int quantity;
  public float weight;
}

[Serializable]
public class LocalPlayerFishingInventory {
  public List<LocalPlayerFishingInventoryItem> items;
  public int fishLimit;
}

[Serializable]
public class LocalPlayerFishingCollectionItem {
  public byte fishId;
  public int quantity;
  public float highestWeight;
}

[Serializable]
public class FishingLeaderboardPlayer {
  public byte playerId;
  public int fishCaught;
}

public static class NrbfPeer {
  static float Bits(string hex) {
    uint u = uint.Parse(hex, NumberStyles.HexNumber, CultureInfo.InvariantCulture);
    return BitConverter.ToSingle(BitConverter.GetBytes(u), 0);
  }

  static string Hex(float f) {
    return BitConverter.ToUInt32(BitConverter.GetBytes(f), 0).ToString("x8", CultureInfo.InvariantCulture);
  }

  static object Build(string[] lines) {
    string[] head = lines[0].Split(' ');
    switch (head[0]) {
      case "frame": {
        string[] f = lines[1].Split(' ');
        var frame = new LocalPlayerInputFrame();
        frame.frameNumber = uint.Parse(f[1], CultureInfo.InvariantCulture);
        frame.isMoving = f[2] == "1";
        frame.horizontal = Bits(f[3]);
        frame.vertical = Bits(f[4]);
        frame.isDirty = true;
        return frame;
      }
      case "inventory":
      case "inventory-null": {
        var inv = new LocalPlayerFishingInventory();
        inv.fishLimit = int.Parse(head[1], CultureInfo.InvariantCulture);
        if (head[0] == "inventory") inv.items = new List<LocalPlayerFishingInventoryItem>();
        for (int i = 1; i < lines.Length; i++) {
          string[] f = lines[i].Split(' ');
          var item = new LocalPlayerFishingInventoryItem();
          item.itemId = byte.Parse(f[1], CultureInfo.InvariantCulture);
          item.quantity = int.Parse(f[2], CultureInfo.InvariantCulture);
          item.weight = Bits(f[3]);
          inv.items.Add(item);
        }
        return inv;
      }
      case "equipped": {
        var d = new Dictionary<DataFishingType, byte>();
        for (int i = 1; i < lines.Length; i++) {
          string[] f = lines[i].Split(' ');
          d.Add((DataFishingType)byte.Parse(f[1], CultureInfo.InvariantCulture), byte.Parse(f[2], CultureInfo.InvariantCulture));
        }
        return d;
      }
      case "collection": {
        var d = new Dictionary<byte, LocalPlayerFishingCollectionItem>();
        for (int i = 1; i < lines.Length; i++) {
          string[] f = lines[i].Split(' ');
          var item = new LocalPlayerFishingCollectionItem();
          item.fishId = byte.Parse(f[2], CultureInfo.InvariantCulture);
          item.quantity = int.Parse(f[3], CultureInfo.InvariantCulture);
          item.highestWeight = Bits(f[4]);
          d.Add(byte.Parse(f[1], CultureInfo.InvariantCulture), item);
        }
        return d;
      }
      case "leaderboard": {
        var l = new List<FishingLeaderboardPlayer>();
        for (int i = 1; i < lines.Length; i++) {
          string[] f = lines[i].Split(' ');
          var p = new FishingLeaderboardPlayer();
          p.playerId = byte.Parse(f[1], CultureInfo.InvariantCulture);
          p.fishCaught = int.Parse(f[2], CultureInfo.InvariantCulture);
          l.Add(p);
        }
        return l;
      }
    }
    throw new ArgumentException("unknown shape " + head[0]);
  }

  static string Print(object o) {
    var sb = new StringBuilder();
    if (o is LocalPlayerInputFrame) {
      var f = (LocalPlayerInputFrame)o;
      sb.Append("frame\n");
      sb.AppendFormat(CultureInfo.InvariantCulture, "F {0} {1} {2} {3}\n", f.frameNumber, f.isMoving ? 1 : 0, Hex(f.horizontal), Hex(f.vertical));
      if (f.isDirty) sb.Append("dirty\n");
    } else if (o is LocalPlayerFishingInventory) {
      var inv = (LocalPlayerFishingInventory)o;
      sb.AppendFormat(CultureInfo.InvariantCulture, "{0} {1}\n", inv.items == null ? "inventory-null" : "inventory", inv.fishLimit);
      if (inv.items != null) {
        foreach (var i in inv.items)
          sb.AppendFormat(CultureInfo.InvariantCulture, "I {0} {1} {2}\n", i.itemId, i.quantity, Hex(i.weight));
      }
    } else if (o is Dictionary<DataFishingType, byte>) {
      sb.Append("equipped\n");
      foreach (var kv in (Dictionary<DataFishingType, byte>)o)
        sb.AppendFormat(CultureInfo.InvariantCulture, "E {0} {1}\n", (byte)kv.Key, kv.Value);
    } else if (o is Dictionary<byte, LocalPlayerFishingCollectionItem>) {
      sb.Append("collection\n");
      foreach (var kv in (Dictionary<byte, LocalPlayerFishingCollectionItem>)o)
        sb.AppendFormat(CultureInfo.InvariantCulture, "C {0} {1} {2} {3}\n", kv.Key, kv.Value.fishId, kv.Value.quantity, Hex(kv.Value.highestWeight));
    } else if (o is List<FishingLeaderboardPlayer>) {
      sb.Append("leaderboard\n");
      foreach (var p in (List<FishingLeaderboardPlayer>)o)
        sb.AppendFormat(CultureInfo.InvariantCulture, "P {0} {1}\n", p.playerId, p.fishCaught);
    } else {
      throw new ArgumentException("unexpected root " + (o == null ? "null" : o.GetType().FullName));
    }
    return sb.ToString();
  }

  public static int Main(string[] args) {
    try {
      if (args.Length == 3 && args[0] == "write") {
        string[] lines = File.ReadAllText(args[1]).Replace("\r", "").TrimEnd('\n').Split('\n');
        using (var s = File.Create(args[2])) new BinaryFormatter().Serialize(s, Build(lines));
        return 0;
      }
      if (args.Length == 2 && args[0] == "read") {
        using (var s = File.OpenRead(args[1])) Console.Out.Write(Print(new BinaryFormatter().Deserialize(s)));
        return 0;
      }
      Console.Error.WriteLine("usage: NrbfPeer write <values-file> <out-file> | read <in-file>");
      return 2;
    } catch (Exception e) {
      Console.Error.WriteLine(e.GetType().FullName + ": " + e.Message);
      return 1;
    }
  }
}
